// SPDX-FileCopyrightText: 2026 the Pippanook developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

class QByteArray;

namespace pippanook {

// A JPEG decoded by libjpeg itself, as RGB32 with the settings Qt's own
// reader uses: going through Qt's reader would load its JPEG plugin and,
// to find it, look at every image plugin installed. A null image on
// failure, with libjpeg's reason in `error`; damaged data that libjpeg only
// warns about (and would fill in grey) fails too.
QImage decodeJpeg(const QByteArray &bytes, QString &error);

} // namespace pippanook
