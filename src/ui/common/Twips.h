#pragma once
// Lengths stored in twips: 1440 per logical inch, per axis, rounded half to even.
class QWidget;

namespace Twips {
// Twips per pixel of the widget's screen (the primary screen without a widget).
double ProPixelX(const QWidget* w = nullptr);
double ProPixelY(const QWidget* w = nullptr);
int ZuPixelX(double twips, const QWidget* w = nullptr);
int ZuPixelY(double twips, const QWidget* w = nullptr);
long AusPixelX(int pixels, const QWidget* w = nullptr);
long AusPixelY(int pixels, const QWidget* w = nullptr);
} // namespace Twips
