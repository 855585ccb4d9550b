// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

namespace pippanook {

// A QApplication made inside a GoogleTest test, whose own main makes none.
// It keeps the arguments it was given for its whole life, so they live here.
class TestApplication {
public:
    TestApplication() : app_(argc_, argv_) {}

private:
    int argc_ = 1;
    char name_[5] = "test";
    char *argv_[2] = {name_, nullptr};
    QApplication app_;
};

} // namespace pippanook
