// Placeholder until the Qt platform lands.
