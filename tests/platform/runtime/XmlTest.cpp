/*
 * Parses one document and reads an attribute back, then checks the error for a broken one.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/Xml.h"

using platform::rt::Error;
using platform::rt::Xml;

namespace {

TEST(XmlTest, ParsesAndReportsWhereItFailed) {
  auto doc = Xml::parse(R"(<TextureAtlas><SubTexture name="idle0" x="4"/></TextureAtlas>)");
  EXPECT_EQ(doc->child("TextureAtlas").child("SubTexture").attribute("x").as_int(), 4);

  try {
    Xml::parse("<a>\n  <b></a>");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("mismatch"), std::string::npos) << e.what();
  }
}

}  // namespace
