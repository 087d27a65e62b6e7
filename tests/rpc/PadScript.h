#pragma once
// The input format of lumidor_pad_fuzz: a script of master messages.
// Each message: [code u8][flags u8][size u16 LE][block u8], then by its flags
//   bit 1: the message_size to claim, u32 LE (any 32-bit size);
//   bit 2: a payload capacity, u32 LE, written to the header before the message;
// then size payload bytes. Flag bit 0 claims size * 97 (older seeds); bit 3
// sets host_fatal and delivers nothing (the code is ignored).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ScriptedMaster.h"

namespace Veltrin::Testing {

std::vector<ScriptedMessage> decodePadScript(const std::uint8_t* data, std::size_t size, std::size_t maxMessages);
std::vector<std::uint8_t> encodePadScript(const std::vector<ScriptedMessage>& script);

} // namespace Veltrin::Testing
