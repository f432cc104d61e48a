-- 4 MiB strings written every frame into new fields of the chart.
local big = string.rep("x", 4 * 1024 * 1024)
local n = 0
function onUpdate() n = n + 1 setPropertyFromClass("PlayState", "SONG.hoard" .. n, big) end
