-- Nulls into the objects the game works through, uncaught: each event's refusal is its line.
function onCreatePost() setPropertyFromClass("flixel.FlxG", "sound", nil) end
function onSongStart() setPropertyFromClass("flixel.FlxG", "cameras", nil) end
function onBeatHit() setProperty("boyfriend.scale", nil) end
function onStepHit() setProperty("camGame", nil) end
function onUpdate() setPropertyFromClass("flixel.FlxG", "keys", "text") end
function onUpdatePost() setProperty("notes", nil) end
