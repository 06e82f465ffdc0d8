/*
 * Turns matrix values into fixed-width-mantissa text, one line per row. MatrixLine walks a row and
 * asks MatrixEntryText for each entry; that picks the form by value kind and hands every number to
 * ExponentText. No state is kept between calls.
 */
#include "linsys/matrix_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace numora::linsys {

namespace {

constexpr std::string_view kEntrySeparator = "   ";

}  // namespace

std::string ExponentText(double value) {
    // NaN and infinity print without an 'e', which the split below relies on, so they return
    // first.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // to_chars gives '1.00000000000000e+00'; the exponent loses its padding.
    std::array<char, 48> buffer{};
    const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, 14);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(done.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    std::string out(text.substr(0, e));
    out += 'E';
    // The sign after 'e' is present even for positive exponents: -0.25 prints as
    // '-2.50000000000000e-01', and its '-' is copied here.
    out += text[e + 1];
    // Parsing the digits after the sign drops the padding: '01' gives 1, and '00' keeps a single
    // 0.
    const int exponent = std::abs(std::atoi(std::string(text.substr(e + 2)).c_str()));
    out += std::to_string(exponent);
    return out;
}

std::string MatrixEntryText(const EvalValue& value) {
    switch (value.kind) {
        case ValueKind::Complex:
            return "Complex(" + ExponentText(value.complex.re) + ", " + ExponentText(value.complex.im) + ")";
        case ValueKind::Real:
        case ValueKind::DateTime:
        case ValueKind::Currency:
            return ExponentText(AsDouble(value));
        default:
            return "NAN";
    }
}

std::string MatrixLine(const TVector& entries) {
    std::string line;
    for (const EvalValue& entry : entries) {
        line += MatrixEntryText(entry);
        line += kEntrySeparator;
    }
    return line;
}

}  // namespace numora::linsys
