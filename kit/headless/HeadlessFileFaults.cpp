// Lets tests make a save fail at a chosen step, to show that the old record survives it.
#include "kit/common/KitFiles.h"
#include "kit/headless/HeadlessKit.h"

void HeadlessKit::setFileFault(FileFault fault) {
    KitFiles::failWrite = fault == FileFault::Write;
    KitFiles::failRename = fault == FileFault::Rename;
}
