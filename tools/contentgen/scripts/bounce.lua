-- Lamplight: the receptors bob 10 px on every other beat, and the
-- opponent takes the lamp's amber tint. Kept as code here and copied into
-- mods/lamplight/scripts/ by the content generator.

local LIFT = 10     -- pixels above the rest position at the beat
local lift = 0      -- the lift now, falling back to 0 over one beat
local playing = false

function onCreatePost()
  setProperty("dad.color", 0xFFD8A0)
end

-- Receptors 0 to 3 are the opponent's, 4 to 7 the player's.
local function restName(i)
  if i < 4 then return "defaultOpponentStrumY" .. i end
  return "defaultPlayerStrumY" .. (i - 4)
end

local function restY(i)
  return _G[restName(i)]
end

-- The receptors tween into place during the countdown (the rest globals
-- hold where the tween began): bob only after it, from where they came to rest.
function onSongStart()
  for i = 0, 7 do
    _G[restName(i)] = getPropertyFromGroup("strumLineNotes", i, "y")
  end
  playing = true
end

local function place()
  for i = 0, 7 do
    local y = restY(i) - lift
    if getPropertyFromGroup("strumLineNotes", i, "y") ~= y then
      setPropertyFromGroup("strumLineNotes", i, "y", y)
    end
  end
end

function onBeatHit()
  if playing and curBeat % 2 == 0 then
    lift = LIFT
    place()
  end
end

function onUpdate(elapsed)
  if not playing then return end
  lift = math.max(0, lift - LIFT * elapsed * 1000 / crochet)
  place()
end
