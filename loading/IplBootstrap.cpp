/*
 * Copies each address and value pair of kWords into memory, and changes nothing else.
 */
#include "loading/IplBootstrap.h"

namespace IplBootstrap {

void Plant(MachineState& m)
{
    for (const Word& w : kWords)
        m.awMemory[w.wAddress] = w.wValue;
}

}  // namespace IplBootstrap
