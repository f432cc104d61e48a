-- Nulls and wrong kinds into the objects the game works through, every frame.
local writes = {
  function() setPropertyFromClass("flixel.FlxG", "sound", nil) end,
  function() setPropertyFromClass("flixel.FlxG", "cameras", nil) end,
  function() setPropertyFromClass("flixel.FlxG", "camera", nil) end,
  function() setPropertyFromClass("flixel.FlxG", "keys", {}) end,
  function() setPropertyFromClass("flixel.FlxG", "signals", 3) end,
  function() setPropertyFromClass("flixel.FlxG", "bitmap", nil) end,
  function() setPropertyFromClass("flixel.FlxG", "plugins", nil) end,
  function() setProperty("camGame", nil) end,
  function() setProperty("boyfriend", nil) end,
  function() setProperty("boyfriend.scale", nil) end,
  function() setProperty("notes", nil) end,
  function() setProperty("modchartSprites", nil) end,
  function() setProperty("healthBar", "x") end,
  function() setPropertyFromGroup("strumLineNotes", 0, "animation", nil) end,
}
function onUpdate() for _, w in ipairs(writes) do pcall(w) end end
