#pragma once
// What the program does differently on each system, as constants: one small
// unit for each system (SystemConventions_posix.cpp, _windows.cpp).

#include <QStringView>

namespace quoteshow {

// The characters that separate a path's names on this system: "/", and on
// Windows "\\" as well.
QStringView pathSeparators();

// Whether the stored substitutes apply here: on Linux, where the Windows
// faces are seldom installed; not on Windows, which has them.
bool usesFaceSubstitutes();

// Whether a face is asked for as an outline face where it is none: on
// Windows, where "MS Sans Serif" is a raster (bitmap) face of three pixel
// sizes, drawn by Qt through GDI glyph by glyph: Qt composes no combining
// mark with its letter in it, and at 150 % and 200 % it has no size to give
// (Windows lists none), so that the quote would change face with the
// screen's scale.
bool prefersOutlineFaces();

} // namespace quoteshow
