#pragma once
// Puts every setting and run flag of QLNServicesConstants and QLNGameConstants (the remote
// values, the configuration records, the screens' run flags) back to the values the process
// started with, and forgets the per-run perk tables (tests: each starts as a new process would).
void ResetConstantsForTests();
