-- Adds a broken script every frame.
function onUpdate() addLuaScript("broken", true) end
