#include "ModchartText.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(ModchartText, "ModchartText") {
  c.constructor<double, double, std::string, double>({0.0, 0.0, std::string(), 0.0});
  c.field("wasAdded", &ModchartText::wasAdded);
}
