-- A player is one row per custom id and a solve one row per (player, level), so a retried login or
-- report counts once. The totals are kept by triggers: reading a count never scans the solves.
CREATE TABLE players (
    id BIGSERIAL PRIMARY KEY,
    custom_id TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL
);

CREATE TABLE solves (
    level_index INTEGER NOT NULL,
    player_id BIGINT NOT NULL REFERENCES players (id),
    PRIMARY KEY (level_index, player_id)
);

CREATE TABLE player_total (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    players BIGINT NOT NULL
);
INSERT INTO player_total (id, players) VALUES (1, 0);

CREATE TABLE level_totals (
    level_index INTEGER PRIMARY KEY,
    solvers BIGINT NOT NULL
);

CREATE TABLE title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE FUNCTION count_player() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    UPDATE player_total SET players = players + 1 WHERE id = 1;
    RETURN NULL;
END;
$$;

CREATE TRIGGER count_player AFTER INSERT ON players
    FOR EACH ROW EXECUTE FUNCTION count_player();

CREATE FUNCTION count_solve() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO level_totals (level_index, solvers) VALUES (NEW.level_index, 1)
        ON CONFLICT (level_index) DO UPDATE SET solvers = level_totals.solvers + 1;
    RETURN NULL;
END;
$$;

CREATE TRIGGER count_solve AFTER INSERT ON solves
    FOR EACH ROW EXECUTE FUNCTION count_solve();
