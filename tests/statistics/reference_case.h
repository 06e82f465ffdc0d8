#pragma once

// One value of a statistical or special function from an independent
// high-precision evaluation; `absolute` marks a value at or beside a zero of
// the function, compared with an absolute tolerance.
struct ReferenceCase {
    const char* name;
    double args[4];
    double value;
    bool absolute;
};
