#pragma once

// Lets assistive technology announce the clickable picture and texts as
// links and press them. Safe to call more than once.
void InstallLinkAccessibility();
