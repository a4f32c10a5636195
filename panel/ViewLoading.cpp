// The view's commands on memory: memory images, the bootstrap and loadable
// tapes.
#include "panel/CZintalView.h"

void CZintalView::OnOpenMemoryImage() {}
void CZintalView::OnSaveMemoryImage() {}
void CZintalView::OnClearMemory() {}
void CZintalView::OnSetIpl() {}
void CZintalView::OnMakeLoadableTape() {}
