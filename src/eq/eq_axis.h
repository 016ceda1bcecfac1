#pragma once

// The equaliser graph's axes: a pixel column stands for a frequency on a
// logarithmic scale of 166 columns a decade (20 Hz at column 18, 20 kHz at
// 516 when the base frequency is 20 Hz), a pixel row for a level of 5 rows a
// dB (0 dB at row 90, +15 at 15, -15 at 165). The filters are modelled as a
// system sampled at 96 kHz, evaluated at the columns.

#include "model/primitives.h"

#include <cstdint>

namespace kdm {

inline constexpr int EqColumnCount = 538;
inline constexpr int EqFirstColumn = 1; // column 0 is never computed
inline constexpr int EqLastColumn = EqColumnCount - 1;
inline constexpr int EqBaseColumn = 18;
inline constexpr double EqColumnsPerDecade = 166;
inline constexpr int EqZeroDbRow = 90;
inline constexpr double EqRowsPerDb = 5;

// The curves keep the device model's own constants, so that they match the
// device's picture of itself to the last pixel.
inline constexpr double EqTwoPi = 6.28318;
inline constexpr double EqSampleRate = 96000;

// To the nearest integer, halves to the even neighbour. A value that is no
// number gives 0 and one beyond the 32-bit range its nearest end, so that a
// drawing coordinate is always defined.
std::int32_t RoundHalfEven(double value);

// The frequency in Hz that column x stands for; x may lie between columns,
// as a pointer dragging a band does.
double ColumnFrequency(double x, Single baseFreq);

// The normalised angular frequency of column x, as the curves use it.
Single ColumnOmega(int x, Single baseFreq);

// The column nearest to frequency f: where a band's marker stands.
std::int32_t FrequencyColumn(double f, Single baseFreq);

// The row of a level in dB; rows above or below the graph are not clamped.
std::int32_t LevelRow(double dB);

// The level in dB that row y stands for (the inverse of LevelRow).
double RowLevel(double y);

} // namespace kdm
