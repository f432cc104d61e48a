-- Texts of size 4096: one line of forty letters, and a few of two lines.
function onCreatePost()
  makeLuaText("t0", string.rep("W", 40), 0, 0, 0) addLuaText("t0") setTextSize("t0", 4096)
  for i = 1, 5 do
    local tag = "t" .. i
    makeLuaText(tag, string.rep("W", 40) .. "\n" .. string.rep("M", 40), 0, 0, 0) addLuaText(tag) setTextSize(tag, 4096)
  end
  setTextSize("scoreTxt", 4096) setProperty("botplayTxt.size", 100000)
end
