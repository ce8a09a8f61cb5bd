// Defines one global integer, set to zero, and no behaviour.
int soulstair_sdl_placeholder = 0;
