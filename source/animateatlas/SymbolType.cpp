/*
 * Gives the three symbol type texts their values and registers them with the isValid check for
 * reflection; no constructor is registered, because the class cannot be instantiated.
 */
#include "animateatlas/SymbolType.h"

#include "platform/runtime/ClassBuilder.h"

namespace animateatlas {

const std::string SymbolType::GRAPHIC = "graphic";
const std::string SymbolType::MOVIE_CLIP = "movieclip";
const std::string SymbolType::BUTTON = "button";

}  // namespace animateatlas

RT_REFLECT(animateatlas::SymbolType, "animateatlas.SymbolType") {
  c.staticField("GRAPHIC", &SymbolType::GRAPHIC);
  c.staticField("MOVIE_CLIP", &SymbolType::MOVIE_CLIP);
  c.staticField("BUTTON", &SymbolType::BUTTON);
  c.staticMethod("isValid", &SymbolType::isValid);
}
