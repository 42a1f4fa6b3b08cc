-- A player is one row per custom id and a solve one row per (player, level), so a retried login or
-- report counts once. The totals are kept by triggers: reading a count never scans the solves.
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    custom_id TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL
);

CREATE TABLE solves (
    level_index INTEGER NOT NULL,
    player_id INTEGER NOT NULL REFERENCES players (id),
    PRIMARY KEY (level_index, player_id)
) WITHOUT ROWID;

CREATE TABLE player_total (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    players INTEGER NOT NULL
);
INSERT INTO player_total (id, players) VALUES (1, 0);

CREATE TABLE level_totals (
    level_index INTEGER PRIMARY KEY,
    solvers INTEGER NOT NULL
);

CREATE TABLE title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE TRIGGER count_player AFTER INSERT ON players
BEGIN
    UPDATE player_total SET players = players + 1 WHERE id = 1;
END;

CREATE TRIGGER count_solve AFTER INSERT ON solves
BEGIN
    INSERT INTO level_totals (level_index, solvers) VALUES (NEW.level_index, 1)
        ON CONFLICT (level_index) DO UPDATE SET solvers = solvers + 1;
END;
