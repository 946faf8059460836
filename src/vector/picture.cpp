/*
 * Converts document units to PDF points: 25.4 millimetres give 72.
 */
#include "vector/picture.h"

namespace vec {

double points_per_unit(Unit unit) { return unit == Unit::kMillimetre ? 72 / 25.4 : 1; }

}  // namespace vec
