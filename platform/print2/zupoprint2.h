#pragma once
// Everything of the print library.

#include "platform/print2/BaseObject.h"
#include "platform/print2/Components.h"
#include "platform/print2/Constants.h"
#include "platform/print2/DataField.h"
#include "platform/print2/DataItem.h"
#include "platform/print2/DruckAtoms.h"
#include "platform/print2/FormatState.h"
#include "platform/print2/PrintException.h"
#include "platform/print2/PrintLog.h"
#include "platform/print2/PrintService.h"
#include "platform/print2/Variables.h"
#include "platform/print2/XMLConfig.h"
