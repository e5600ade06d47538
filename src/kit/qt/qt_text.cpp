/*
 * Converts texts, paths, colours and images at the border between kit and Qt; the image conversion
 * alone shares memory with its source instead of copying.
 */
#include "kit/qt/qt_text.h"

#include <QFile>
#include <QStringDecoder>

namespace kit::qt {

QString ToQt(const std::string& text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  // Stateless makes a sequence cut off at the end an error instead of keeping it for a next call.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  // Asked only after the QString is built, since decode does its work on that conversion. A lone
  // byte 0xE9 fails here and becomes one Latin-1 character.
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(bytes);
}

std::string FromQt(const QString& text) { return text.toStdString(); }

QString LinesToQt(const std::string& text) {
  QString lines = ToQt(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

std::string LinesFromQt(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return FromQt(lines);
}

QString PathToQt(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString WithoutMnemonics(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and takes the next character as it is, so "A&&B" gives "A&B"; an ampersand
    // at the very end stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

QColor ToQColor(Color color) { return QColor(color.red, color.green, color.blue); }

QImage ImageView(const Image& image) {
  const size_t bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3;
  if (image.Empty() || image.rgb.size() < bytes) return QImage();
  // Rows are packed, so the stride is given: 5 pixels take 15 bytes, where Qt would otherwise
  // expect rows padded to 16.
  return QImage(image.rgb.data(), image.width, image.height, image.width * 3,
                QImage::Format_RGB888);
}

}  // namespace kit::qt
