// Headless backend of the kit: input and clock set by the caller, draws recorded.
