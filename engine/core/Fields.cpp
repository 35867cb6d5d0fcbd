/*
 * Reads and writes an enumeration through an untyped address, picking the access width from the
 * recorded size. Sizes 1, 2 and 4 are accessed directly; any other size is handled as eight bytes.
 */
#include "engine/core/Fields.h"

#include <cstdint>
#include <cstring>

namespace cw {

long long EnumField::Get() const {
  switch (size) {
    // Both branches promote to int, so 0xFF gives -1 when signed and 255 when unsigned.
    case 1: return isSigned ? *static_cast<int8_t*>(address) : *static_cast<uint8_t*>(address);
    case 2: return isSigned ? *static_cast<int16_t*>(address) : *static_cast<uint16_t*>(address);
    case 4: return isSigned ? *static_cast<int32_t*>(address) : *static_cast<uint32_t*>(address);
    default: {
      long long value = 0;
      std::memcpy(&value, address, sizeof value);
      return value;
    }
  }
}

void EnumField::Set(long long value) const {
  switch (size) {
    case 1: *static_cast<uint8_t*>(address) = static_cast<uint8_t>(value); break;
    case 2: *static_cast<uint16_t*>(address) = static_cast<uint16_t>(value); break;
    case 4: *static_cast<uint32_t*>(address) = static_cast<uint32_t>(value); break;
    default: std::memcpy(address, &value, sizeof value); break;
  }
}

}  // namespace cw
