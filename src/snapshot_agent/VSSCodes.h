/*
 * Gives the snapshot service's results as signed 32-bit numbers, the type in which the agent's
 * reply carries its status. The failure codes have the top bit set and so come out negative, while
 * the success codes stay positive. Zero is the plain success that callers test for, and FromWin32
 * brings system error numbers into the same range.
 */
#pragma once
// Result codes of the snapshot service as the agent answers them and the client names them.
#include <cstdint>

namespace VSSCodes {

// Keeps the bit pattern and changes only the type: 0x80042301 becomes -2147212543. Written
// directly, such a literal does not fit an int32_t.
constexpr int32_t Code(uint32_t u) {
    return static_cast<int32_t>(u);
}

constexpr int32_t VSS_E_BAD_STATE = Code(0x80042301);
constexpr int32_t VSS_E_UNEXPECTED = Code(0x80042302);
constexpr int32_t VSS_E_PROVIDER_ALREADY_REGISTERED = Code(0x80042303);
constexpr int32_t VSS_E_PROVIDER_NOT_REGISTERED = Code(0x80042304);
constexpr int32_t VSS_E_PROVIDER_VETO = Code(0x80042306);
constexpr int32_t VSS_E_PROVIDER_IN_USE = Code(0x80042307);
constexpr int32_t VSS_E_OBJECT_NOT_FOUND = Code(0x80042308);
// Positive, yet not 0: a test for status != 0, as in VSSClass::CopyVSS, treats this code like a
// failure.
constexpr int32_t VSS_S_ASYNC_PENDING = Code(0x00042309);
constexpr int32_t VSS_S_ASYNC_FINISHED = Code(0x0004230A);
constexpr int32_t VSS_S_ASYNC_CANCELLED = Code(0x0004230B);
constexpr int32_t VSS_E_VOLUME_NOT_SUPPORTED = Code(0x8004230C);
constexpr int32_t VSS_E_OBJECT_ALREADY_EXISTS = Code(0x8004230D);
constexpr int32_t VSS_E_VOLUME_NOT_SUPPORTED_BY_PROVIDER = Code(0x8004230E);
constexpr int32_t VSS_E_UNEXPECTED_PROVIDER_ERROR = Code(0x8004230F);
constexpr int32_t VSS_E_CORRUPT_XML_DOCUMENT = Code(0x80042310);
constexpr int32_t VSS_E_INVALID_XML_DOCUMENT = Code(0x80042311);
constexpr int32_t VSS_E_MAXIMUM_NUMBER_OF_VOLUMES_REACHED = Code(0x80042312);
constexpr int32_t VSS_E_FLUSH_WRITES_TIMEOUT = Code(0x80042313);
constexpr int32_t VSS_E_HOLD_WRITES_TIMEOUT = Code(0x80042314);
constexpr int32_t VSS_E_UNEXPECTED_WRITER_ERROR = Code(0x80042315);
constexpr int32_t VSS_E_SNAPSHOT_SET_IN_PROGRESS = Code(0x80042316);
constexpr int32_t VSS_E_MAXIMUM_NUMBER_OF_SNAPSHOTS_REACHED = Code(0x80042317);
constexpr int32_t VSS_E_WRITER_INFRASTRUCTURE = Code(0x80042318);
constexpr int32_t VSS_E_WRITER_NOT_RESPONDING = Code(0x80042319);
constexpr int32_t VSS_E_WRITER_ALREADY_SUBSCRIBED = Code(0x8004231A);
constexpr int32_t VSS_E_UNSUPPORTED_CONTEXT = Code(0x8004231B);
constexpr int32_t VSS_E_VOLUME_IN_USE = Code(0x8004231D);
constexpr int32_t VSS_E_MAXIMUM_DIFFAREA_ASSOCIATIONS_REACHED = Code(0x8004231E);
constexpr int32_t VSS_E_INSUFFICIENT_STORAGE = Code(0x8004231F);
constexpr int32_t VSS_E_NO_SNAPSHOTS_IMPORTED = Code(0x80042320);
constexpr int32_t VSS_S_SOME_SNAPSHOTS_NOT_IMPORTED = Code(0x00042321);

// A system error (Windows number) as a result code of the service.
constexpr int32_t FromWin32(long win) {
    // Error 5 becomes 0x80070005. Zero stays success, and a negative value passes unchanged, so a
    // finished result code is not wrapped a second time. Only the low 16 bits of the number
    // survive.
    return win <= 0 ? static_cast<int32_t>(win) : Code(0x80070000u | (win & 0xFFFF));
}

} // namespace VSSCodes
