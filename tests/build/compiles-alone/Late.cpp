// Uses early() without including Early.h.
int late() { return early() + 1; }
