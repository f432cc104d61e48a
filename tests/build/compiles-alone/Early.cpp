/*
 * Defines early(), whose constant 1 late() raises to 2.
 */
#include "Early.h"

int early() { return 1; }
