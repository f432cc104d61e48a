-- Adds itself in its own onCreate, past the running check.
function onCreate() addLuaScript("scripts/hostile", true) end
