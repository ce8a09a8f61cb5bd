// Defines one global integer, initially zero, and nothing else.
int soulstair_game_placeholder = 0;
