// SPDX-License-Identifier: MIT
#include "call_script.h"

#include <algorithm>
#include <cstring>

namespace {

// The letters stand in the order of Call's enumerators, so a letter's index is the call's value:
// 'S' gives 0, 'X' gives 16. A new call needs the same place in both.
constexpr char kLetters[] = "SHNipRWTCIPEADUQX";
constexpr char kDefaultCalls[] = "SIPEE";

Call CallOf(std::uint8_t byte) {
  const char* letter = std::strchr(kLetters, static_cast<char>(byte));
  // strchr also finds the closing zero, at index 17, past the last call, so byte 0 takes the
  // remainder instead. Byte 97, 'a', gives 97 % 17 = 12, kAddRef.
  const std::size_t index = byte != 0 && letter != nullptr
                                ? static_cast<std::size_t>(letter - kLetters)
                                : byte % (sizeof kLetters - 1);
  return static_cast<Call>(index);
}

}  // namespace

CallScript ReadCallScript(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t* const end = data + size;
  // One byte more than kMostCalls, so that 64 calls still have room for their line end.
  const std::uint8_t* const searchEnd = data + std::min(size, kMostCalls + 1);
  const std::uint8_t* const lineEnd = std::find(data, searchEnd, '\n');
  const bool callsGiven = lineEnd != searchEnd;
  const char* calls = callsGiven ? reinterpret_cast<const char*>(data) : kDefaultCalls;
  const std::size_t callCount =
      callsGiven ? static_cast<std::size_t>(lineEnd - data) : sizeof kDefaultCalls - 1;
  const std::uint8_t* const textStart = callsGiven ? lineEnd + 1 : data;

  CallScript script;
  for (std::size_t i = 0; i < callCount; ++i) {
    script.calls.push_back(CallOf(static_cast<std::uint8_t>(calls[i])));
  }
  script.text.assign(reinterpret_cast<const char*>(textStart),
                     static_cast<std::size_t>(end - textStart));
  return script;
}
