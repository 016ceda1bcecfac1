/*
 * Passes the working image as the source and the device shadow as the target.
 */
#include "model/comm_tables.h"

namespace kdm {

void InitCommTables(ImageStore& store)
{
    InitShadowFromImage(store.Image, store.DeviceShadow);
}

} // namespace kdm
