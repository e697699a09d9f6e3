// SDL backend of the kit: window, renderer, input and clock.
