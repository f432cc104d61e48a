#pragma once
// The look of text in a text field. Every field may be unset (null):
// applying a format changes only the fields it sets, and a format read from
// a text leaves unset what differs across the range.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflect.h"
#include "platform/runtime/Ref.h"
#include "platform/text/TextFormatAlign.h"

namespace platform::text {

class TextFormat : public platform::rt::Object {
  RT_DECLARE_CLASS(TextFormat, platform::rt::Object)
 public:
  explicit TextFormat(std::optional<std::string> font = std::nullopt, std::optional<double> size = std::nullopt,
                      std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
                      std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
                      std::optional<std::string> url = std::nullopt, std::optional<std::string> target = std::nullopt,
                      std::optional<TextFormatAlign> align = std::nullopt,
                      std::optional<int32_t> leading = std::nullopt);

  // Copies the fields `other` sets; leaves the others as they are.
  void merge(const TextFormat& other);
  platform::rt::Ref<TextFormat> clone() const;

  std::optional<std::string> font;
  std::optional<double> size;  // pixels
  std::optional<uint32_t> color;  // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<std::string> url;
  std::optional<std::string> target;
  std::optional<TextFormatAlign> align;
  std::optional<int32_t> leading;  // extra pixels between lines
};

}  // namespace platform::text
