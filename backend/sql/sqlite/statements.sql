-- name: InsertPlayer
INSERT INTO players (custom_id, created_at) VALUES (?1, ?2)
    ON CONFLICT (custom_id) DO NOTHING RETURNING id;

-- name: FindPlayer
SELECT id FROM players WHERE custom_id = ?1;

-- name: PlayerCount
SELECT players FROM player_total WHERE id = 1;

-- name: InsertSolve
INSERT INTO solves (level_index, player_id) VALUES (?1, ?2)
    ON CONFLICT (level_index, player_id) DO NOTHING;

-- name: LevelSolvers
SELECT solvers FROM level_totals WHERE level_index = ?1;

-- name: GetTitleData
SELECT value FROM title_data WHERE key = ?1;

-- name: SetTitleData
INSERT INTO title_data (key, value) VALUES (?1, ?2)
    ON CONFLICT (key) DO UPDATE SET value = excluded.value;

-- name: Ping
SELECT 1;
