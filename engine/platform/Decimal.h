#pragma once
// Floating-point text in the form std::to_chars / std::from_chars give it: the shortest decimal
// that reads back as the same value, and strict reading (no blanks, no '+', no hex). A standard
// library without the floating overloads (the web toolchain's) gets an equivalent here.
#include <charconv>

namespace quill::Decimal {

std::to_chars_result Write(char* first, char* last, float value);
std::to_chars_result Write(char* first, char* last, double value);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);

/// The stand-in itself, built everywhere so it can be checked against the standard library.
namespace Portable {
std::to_chars_result Write(char* first, char* last, float value);
std::to_chars_result Write(char* first, char* last, double value);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);
}  // namespace Portable

}  // namespace quill::Decimal
