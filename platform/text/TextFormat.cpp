/*
 * Builds, merges and copies text formats whose values may each be unset, and registers the class
 * for use by name. The constructor, clone() and the reflected constructor share one argument
 * order, so a new field has to join all of them as well as merge().
 */
#include "platform/text/TextFormat.h"

#include "platform/runtime/ClassBuilder.h"

namespace platform::text {

TextFormat::TextFormat(std::optional<std::string> fontA, std::optional<double> sizeA, std::optional<uint32_t> colorA,
                       std::optional<bool> boldA, std::optional<bool> italicA, std::optional<bool> underlineA,
                       std::optional<std::string> urlA, std::optional<std::string> targetA,
                       std::optional<TextFormatAlign> alignA, std::optional<int32_t> leadingA)
    : font(std::move(fontA)),
      size(sizeA),
      color(colorA),
      bold(boldA),
      italic(italicA),
      underline(underlineA),
      url(std::move(urlA)),
      target(std::move(targetA)),
      align(alignA),
      leading(leadingA) {}

// A value set in o wins and an unset one changes nothing, so a merge cannot unset a field. With
// size 12 and bold true here, merging size 16 alone gives size 16, still bold.
void TextFormat::merge(const TextFormat& o) {
  if (o.font) font = o.font;
  if (o.size) size = o.size;
  if (o.color) color = o.color;
  if (o.bold) bold = o.bold;
  if (o.italic) italic = o.italic;
  if (o.underline) underline = o.underline;
  if (o.url) url = o.url;
  if (o.target) target = o.target;
  if (o.align) align = o.align;
  if (o.leading) leading = o.leading;
}

// Unset values are passed on as unset. Several neighbours share a type (bold, italic, underline;
// url, target), so a swapped pair would still compile.
platform::rt::Ref<TextFormat> TextFormat::clone() const {
  return platform::rt::make<TextFormat>(font, size, color, bold, italic, underline, url, target, align, leading);
}

}  // namespace platform::text

RT_REFLECT(platform::text::TextFormat, "openfl.text.TextFormat") {
  using platform::rt::Value;
  using F = platform::text::TextFormat;
  // The null default for each constructor argument, so one left out stays unset.
  const Value none;
  c.constructor<std::optional<std::string>, std::optional<double>, std::optional<uint32_t>, std::optional<bool>,
                std::optional<bool>, std::optional<bool>, std::optional<std::string>, std::optional<std::string>,
                std::optional<platform::text::TextFormatAlign>, std::optional<int32_t>>(
      {none, none, none, none, none, none, none, none, none, none});
  c.field("font", &F::font);
  c.field("size", &F::size);
  c.field("color", &F::color);
  c.field("bold", &F::bold);
  c.field("italic", &F::italic);
  c.field("underline", &F::underline);
  c.field("url", &F::url);
  c.field("target", &F::target);
  c.field("align", &F::align);
  c.field("leading", &F::leading);
  c.method("clone", &F::clone);
}
