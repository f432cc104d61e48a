-- Lamplight: four paper lanterns flicker behind the characters. On every
-- fourth beat one of them rises with a chime while the matching player
-- receptor spins once, and a "Lamplight" title blinks on the HUD. Kept as
-- code here and copied into mods/lamplight/scripts/ by the content generator.

-- They hang in the gaps between the three singers, below the receptor row:
-- higher up the receptors (drawn on the HUD over the stage) would hide them.
local LANTERN_X = {10, 370, 725, 1075}
local LANTERN_Y = 315
local RISE = 80         -- pixels a lantern climbs before it is put back

chimesHeard = 0         -- chimes that played to their end

function onCreate()
  for i = 1, 4 do
    local tag = "lantern" .. i
    makeAnimatedLuaSprite(tag, "lantern", LANTERN_X[i], LANTERN_Y)
    addAnimationByPrefix(tag, "flicker", "lantern flicker", 12, true)
    setScrollFactor(tag, 0.9, 0.9)
    addLuaSprite(tag, false)
  end
  -- Just under the receptors: the time bar holds the top of the HUD.
  makeLuaText("lampTitle", "Lamplight", 400, (screenWidth - 400) / 2, 165)
  setTextSize("lampTitle", 32)
  setTextColor("lampTitle", "FFB040")
  addLuaText("lampTitle")
  runTimer("lampBlink", 0.5, 0)
  debugPrint("Lamplight: ", 4, " lanterns lit")
end

function onBeatHit()
  if curBeat == 0 or curBeat % 4 ~= 0 then return end
  local i = math.floor(curBeat / 4 - 1) % 4 + 1
  doTweenY("rise" .. i, "lantern" .. i, LANTERN_Y - RISE, 1.6, "sineOut")
  playSound("lanternChime", 0.4, "chime")
  -- Receptors 4 to 7 are the player's.
  noteTweenAngle("spin" .. i, 3 + i, 360, 0.5, "quadOut")
end

function onTweenCompleted(tag)
  local rose = tag:match("^rise(%d)$")
  if rose then
    setProperty("lantern" .. rose .. ".y", LANTERN_Y)
    return
  end
  local spun = tag:match("^spin(%d)$")
  if spun then setPropertyFromGroup("strumLineNotes", 3 + tonumber(spun), "angle", 0) end
end

function onTimerCompleted(tag)
  if tag == "lampBlink" then setProperty("lampTitle.visible", not getProperty("lampTitle.visible")) end
end

function onSoundFinished(tag)
  if tag == "chime" then chimesHeard = chimesHeard + 1 end
end
