// Printing the console's text with numbered lines.
#include "panel/CZintalView.h"

void CZintalView::OnFilePrint() {}
void CZintalView::OnFilePrintDirect() {}
void CZintalView::OnFilePrintPreview() {}
