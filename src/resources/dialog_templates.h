#pragma once

// The builders of the dialog templates, one per template, grouped in files by the part of the
// program that shows them. dialog_registry.cpp collects them; the rest of the program looks
// templates up by number through resources.h.

#include "kit/resource_types.h"

namespace res::templates {

// The main window.
kit::DialogTemplate MainDialog();  // 100

// The duplicate review dialog.
kit::DialogTemplate DuplicateReviewDialog();  // 1200

// The option dialogs.
kit::DialogTemplate ThresholdDialog();      // 403
kit::DialogTemplate FileTypeDialog();       // 771
kit::DialogTemplate DbOptionsDialog();      // 230
kit::DialogTemplate DupPrefDialog();        // 244
kit::DialogTemplate MatchingRulesDialog();  // 260
kit::DialogTemplate PreviewDialog();        // 270

// The dBase field and sort-order dialogs.
kit::DialogTemplate FieldDialog();       // 17000
kit::DialogTemplate FieldOrderDialog();  // 17070

// The exclusion words dialog.
kit::DialogTemplate ExclusionDialog();  // 116

// Small dialogs: waiting, starting up, the log viewer.
kit::DialogTemplate WaitSortDialog();     // 8200
kit::DialogTemplate CleanUpWaitDialog();  // 8201
kit::DialogTemplate SplashDialog();       // 8600
kit::DialogTemplate ViewLogDialog();      // 1800

}  // namespace res::templates
