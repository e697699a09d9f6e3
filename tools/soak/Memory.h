// The process's resident memory as the system counts it (from /proc/self/status), in kB.
#pragma once

long residentNowKb();
long peakResidentKb();
