/*
 * Loads a sound's bytes by number, pointing pData at them when any exist.
 */
#include "platform/WaveResource.h"

#include "platform/Resources.h"

void WaveResource::Load(int id)
{
    nId = id;
    abImage = Resources::LoadWave(id);
    pData = abImage.isEmpty() ? nullptr : reinterpret_cast<const BYTE*>(abImage.constData());
}
