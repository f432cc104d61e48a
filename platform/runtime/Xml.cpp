/*
 * Parses text into a shared pugixml document, or turns a failed parse's byte offset into a line
 * and column and throws.
 */
#include "platform/runtime/Xml.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Error.h"

namespace platform::rt {

std::shared_ptr<pugi::xml_document> Xml::parse(std::string_view text, unsigned options) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
  if (!result) {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    std::string_view before = text.substr(0, std::min(offset, text.size()));
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = 1 + offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    throw Error("Invalid XML at line " + std::to_string(line) + ", column " + std::to_string(column) +
                " (offset " + std::to_string(offset) + "): " + result.description());
  }
  return doc;
}

}  // namespace platform::rt
