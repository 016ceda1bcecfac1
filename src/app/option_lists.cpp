#include "app/option_lists.h"

#include "app/equipment_lists.h"
#include "app/option_list_entries.h"

namespace kdm {

namespace {

void replaceEntries(ListTarget& list, const QStringList& entries)
{
    list.Clear();
    for (const QString& entry : entries)
        list.Insert(list.Count(), entry);
}

template <typename Rows>
void replaceWithRows(ListTarget& list, const Rows& table, const std::vector<int>& rows)
{
    list.Clear();
    for (int row : rows)
        list.Insert(list.Count(), table[static_cast<std::size_t>(row)].Name);
}

} // namespace

Integer SetComboList(const QString& key, ListTarget& list, const OptionListContext& context)
{
    if (key == u"PROJECTOR") {
        if (!context.Tables)
            return ListNotFilled;
        const ProjectorTableRows& table = context.Tables->ProjectorTable;
        replaceWithRows(list, table, OfferedProjectorRows(table, context.DeviceVersion, context.OnLine));
        return ListFilled;
    }
    if (key == u"MACHINE TYPE") {
        // Checked before the list is touched: a wrong port is a caller's
        // mistake, and it must show whether or not an unknown type is stored.
        if (!context.Tables || !context.Machine || context.MachinePort < 0 ||
            context.MachinePort >= MachinePortCount)
            return ListNotFilled;
        const MachineTypeTableRows& table = context.Tables->MachineTypeTable;
        const Integer portType = context.Machine->Port[static_cast<std::size_t>(context.MachinePort)].Type;
        replaceWithRows(list, table,
                        OfferedMachineTypeRows(table, context.DeviceVersion, context.OnLine, portType));
        return ListFilled;
    }
    const std::optional<QStringList> entries = FixedOptionEntries(key);
    if (!entries)
        return ListNotFilled;
    if (key == u"ROUTING") {
        // The routing pop-up keeps what it already holds (its caller builds
        // it fresh); the levels go ahead of that.
        for (int position = 0; position < entries->size(); ++position)
            list.Insert(position, entries->at(position));
    } else {
        replaceEntries(list, *entries);
    }
    return ListFilled;
}

} // namespace kdm
