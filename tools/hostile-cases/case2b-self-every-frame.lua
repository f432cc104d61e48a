-- Adds itself every frame: the copies double every frame.
function onUpdate() addLuaScript("scripts/hostile", true) end
