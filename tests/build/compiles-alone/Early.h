/*
 * Declares early(); a source calling it needs this declaration first.
 */
#pragma once
int early();
