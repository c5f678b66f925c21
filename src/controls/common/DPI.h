#pragma once
// Screen scaling of the control libraries: how many physical pixels make one logical pixel, and
// twips (1/1440 inch) per pixel.

namespace qxControls::DPI {

// The factor of a physical desktop width over the logical one, to one decimal place (a half to
// the even neighbour): 2880 / 1920 gives 1.5, 2400 / 1920 gives 1.2.
double DpiFactor(long physicalWidth, long logicalWidth);
// 1440 / (ratio × 96) to the nearest integer (a half to the even neighbour), with the unreduced
// ratio: 2880 / 1920 gives 10, 2400 / 1920 gives 12, 1:1 gives 15.
long CorrectedTwipsPerPixel(long physicalWidth, long logicalWidth);
// Whether a system of that version scales the process itself (6.2, and 10 and later).
bool IsScalingVersion(int major, int minor);

// The same for the primary screen: physical width = logical width × device pixel ratio.
double GetDpiFactor();
long GetCorrectedTwipsPerPixel();
// Logical twips per pixel along x (15 at 96 logical dots per inch).
long LogicalTwipsPerPixel();
// Qt always scales the process by the screen's device pixel ratio, so the corrected value holds.
bool IsScalingWindowsVersion();

} // namespace qxControls::DPI
