#pragma once

// The mixing records, the part of a scene block that the working image, the
// scene memories, the device shadow and the bulk backup each hold a copy of.

namespace kdm {

template <class From, class To>
void CopyMixRecords(const From& from, To& to)
{
    to.InputBlock = from.InputBlock;
    to.AmxRecord = from.AmxRecord;
    to.RoutingMatrix = from.RoutingMatrix;
    to.OutputBlock = from.OutputBlock;
    to.GroupTable = from.GroupTable;
}

} // namespace kdm
