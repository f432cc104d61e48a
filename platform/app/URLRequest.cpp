/*
 * Registers the request class, its url defaulting to an empty string.
 */
#include "platform/app/URLRequest.h"

#include "platform/runtime/ClassBuilder.h"

RT_REFLECT(platform::app::URLRequest, "openfl.net.URLRequest") {
  c.constructor<std::string>({std::string()});
  c.field("url", &URLRequest::url);
}
