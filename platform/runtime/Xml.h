#pragma once
// XML text to a pugixml document; engine code walks the pugi nodes directly.

#include <memory>
#include <string_view>

#include <pugixml.hpp>

namespace platform::rt {

class Xml {
 public:
  // Throws rt::Error with pugixml's description and where it stopped.
  static std::shared_ptr<pugi::xml_document> parse(std::string_view text,
                                                   unsigned options = pugi::parse_default);
};

}  // namespace platform::rt
