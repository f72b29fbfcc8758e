// Scenario parser lives here.
