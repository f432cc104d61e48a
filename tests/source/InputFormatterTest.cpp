// Key labels of the binding options.
#include <gtest/gtest.h>

#include "InputFormatter.h"

// Codes without a label, such as -1, 12 and 99999, give "---" rather than an empty text. Keypad
// keys carry a "#", which keeps 96 ("#0") apart from 48 ("0") on the main row.
TEST(InputFormatterTest, LabelsOfKeyCodes) {
  const std::pair<int32_t, const char*> cases[] = {
      {-1, "---"},  {65, "A"},      {38, "Up"},    {301, "PrtScrn"}, {-2, "Any"},   {12, "---"},  {8, "BckSpc"},
      {96, "#0"},   {105, "#9"},    {48, "0"},     {57, "9"},        {17, "Ctrl"},  {18, "Alt"},  {20, "Caps"},
      {33, "PgUp"}, {34, "PgDown"}, {106, "#*"},   {107, "#+"},      {109, "#-"},   {110, "#."},  {186, ";"},
      {188, ","},   {190, "."},     {192, "`"},    {219, "["},       {221, "]"},    {222, "'"},   {9, "Tab"},
      {13, "Enter"}, {27, "Escape"}, {32, "Space"}, {112, "F1"},     {123, "F12"},  {187, "Plus"}, {220, "Backslash"},
      {88, "X"},    {99999, "---"},
  };
  for (auto& [code, label] : cases) EXPECT_EQ(InputFormatter::getKeyName(code), label) << code;
}
