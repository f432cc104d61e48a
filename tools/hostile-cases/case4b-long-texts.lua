-- Texts of many characters: a script text at the characters' bound and the game's score line of 10 MiB.
function onCreatePost()
  makeLuaText("long", string.rep("word ", 40000), 1280, 0, 0) addLuaText("long")
  setTextString("scoreTxt", string.rep("x", 10 * 1024 * 1024))
end
function onBeatHit() setTextString("botplayTxt", string.rep("y", 10 * 1024 * 1024)) end
