#pragma once

// Conversions between the kit's byte strings, colours and images and their Qt forms. The kit
// holds texts as bytes: a text that is valid UTF-8 is shown as such, any other as Latin-1, so
// that every byte shows as some character; what the user types comes back as UTF-8.

#include <QColor>
#include <QImage>
#include <QString>

#include <string>

#include "kit/geometry.h"
#include "kit/resource_types.h"

namespace kit::qt {

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// Multi-line fields: the kit's lines end in CR LF, Qt's in LF.
QString LinesToQt(const std::string& text);
std::string LinesFromQt(const QString& text);

// File and program names, in the encoding of the file system.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

// A label's text as shown: "&x" marks a mnemonic and shows "x", "&&" shows one "&".
QString WithoutMnemonics(const QString& text);

QColor ToQColor(Color color);
// A view of the image's bytes: valid while the image lives and is not changed.
QImage ImageView(const Image& image);

}  // namespace kit::qt
