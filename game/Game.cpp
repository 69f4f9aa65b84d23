namespace game_layer {}
