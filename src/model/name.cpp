#include "model/name.h"

#include <cstring>

namespace planwright {

namespace {
bool isUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

void copyName(char (&name)[kNameCapacity], const char* text) {
  if (text == nullptr) {
    name[0] = '\0';
    return;
  }
  std::size_t length = std::strlen(text);
  const std::size_t limit = kNameCapacity - 1;
  if (length > limit) {
    length = limit;
    // text[length] is the first byte left out; if it continues a character,
    // that character's lead byte and the bytes after it must go too.
    while (length > 0 && isUtf8Continuation(text[length])) --length;
  }
  std::memmove(name, text, length);
  name[length] = '\0';
}

}  // namespace planwright
